"""The Quorvane's artwork and data, made from open sources."""
